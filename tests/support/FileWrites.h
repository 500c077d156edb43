#pragma once
// Counts the times a file in a folder is written whole, as a file is that is replaced safely: each
// write puts a new file in place under the name, created there or renamed to it. The folder must
// exist when the object is made.
#include <string>

class FileWrites {
public:
    FileWrites(const std::string& folder, const std::string& name);
    ~FileWrites();
    FileWrites(const FileWrites&) = delete;
    FileWrites& operator=(const FileWrites&) = delete;

    // The writes since the object was made, -1 when the folder cannot be watched.
    int Count();

private:
    int m_fd = -1;
    std::string m_name;
    int m_nCount = 0;
};
