#pragma once
// The files one run of a command file reads (the command file, the database, the chart file, the
// pictures), known by device and inode, so that none of the run's outputs takes the place of one: an
// output named as its own database or chart file would destroy what the chart is made from. While a
// record lives, every regular file the program opens for reading (OpenRegularFile) is noted in it; a
// file that another library opens is noted by its path.
#include "platform/base/CString.h"

#include <map>
#include <sys/types.h>
#include <utility>

struct stat;

class CRunInputs {
public:
    // Notes the files read from now until it ends; an earlier record notes nothing meanwhile.
    CRunInputs();
    ~CRunInputs();
    CRunInputs(const CRunInputs&) = delete;
    CRunInputs& operator=(const CRunInputs&) = delete;

    // A file just opened for reading, by the status of its descriptor, with the path it was opened by.
    // True when the run had not read it before (or no record lives): what its reading found is then
    // news to the run, to be told once however often the run reads the file.
    static bool Note(const struct stat& st, const char* path);
    // A file another library read, by its path (links followed).
    static bool Note(const char* path);
    // The path the run read the file by that the path names, links followed as an output follows them
    // (PathResolution.h); empty when the run read no such file, or no record lives.
    static CString ReadAs(const CString& path);

private:
    std::map<std::pair<dev_t, ino_t>, CString> m_files;
    CRunInputs* m_pOuter;
};
