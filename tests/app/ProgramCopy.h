#pragma once
// Runs as other users: the program with what it loads (the files of its folder: the database library, the
// frame pictures), the test library put in front of it, the sanitizer's list of the system libraries' leaks
// and the example family, copied into a folder every user may enter. A checkout in a folder only its owner
// may enter, as CI's is, keeps the originals from every other user.
#include "tests/app/ProgramProcess.h"
#include "tests/support/TempFolder.h"

#include <functional>
#include <string>
#include <sys/types.h>

class ProgramCopy {
public:
    ProgramCopy();

    // The options that run the copy: its program, and the environment pointed at the copies (the library
    // put in front of it among them, when the options put it there).
    ProgramProcess::Options For(ProgramProcess::Options options) const;
    // [database] keys naming the example family's copy and its start person.
    std::string Person() const;
    // Whether the user may run the copy: not where the temporary folder is one that user may not enter,
    // which fails the test.
    bool ReachableBy(uid_t user) const;

private:
    std::string Program() const;

    TempFolder m_folder;
};

// Runs the function in a process of its own as the user (and group), with no other groups: whether it
// answered true. Needs the superuser.
bool AsUser(uid_t user, const std::function<bool()>& act);
