#pragma once
// Devices the tests make in folders of their own. No test names the machine's /dev: a fault could
// replace its files (as the superuser), and a /dev damaged by anything else would read as a fault of
// the program. Making a device node needs the superuser; for anyone else these answer false, and the
// test leaves its device cases out, saying why (kNoDevices).
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

inline constexpr const char* kNoDevices = "the device cases are left out: making a device node needs the superuser";

// The null device takes what is written and reads as empty; the zero device reads zeros without end; the
// full device refuses every write, as a full disk does. Their numbers are the system's.
enum class Device { Null = 3, Zero = 5, Full = 7 };

// Makes the device at the path; false when it could not be made.
inline bool MakeDevice(const std::string& path, Device device)
{
    return ::geteuid() == 0 && ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, unsigned(device))) == 0;
}

// Makes a link to a device made in the folder (a null device unless told); false when it could not be made.
inline bool LinkToAHarmlessDevice(const std::string& folder, const std::string& link, Device device = Device::Null)
{
    const std::string node = folder + "/device-" + std::to_string(unsigned(device));
    if (!std::filesystem::exists(node) && !MakeDevice(node, device))
        return false;
    std::error_code error;
    std::filesystem::create_symlink(node, link, error);
    return !error;
}
