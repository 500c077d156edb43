#pragma once
// A fresh folder under the temporary folder, removed with everything in it when the object goes.
#include <string>

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_path; }
    // The path of a file in the folder.
    std::string File(const std::string& name) const { return m_path + "/" + name; }
    std::string Write(const std::string& name, const std::string& bytes) const;
    // The file's bytes; empty when it cannot be read.
    static std::string Read(const std::string& path);

private:
    std::string m_path;
};
