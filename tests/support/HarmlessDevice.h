#pragma once
// A link to a character device that a fault replacing it could not hurt. The superuser could replace
// /dev/null itself, so for the superuser the link names a null device made in the test's own folder;
// anyone else cannot replace anything in /dev, so for them it names /dev/null.
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// Makes the link; false when no device could be made.
inline bool LinkToAHarmlessDevice(const std::string& folder, const std::string& link)
{
    std::string device = "/dev/null";
    if (::geteuid() == 0) {
        device = folder + "/null-device";
        if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            return false;
    }
    std::error_code error;
    std::filesystem::create_symlink(device, link, error);
    return !error;
}
