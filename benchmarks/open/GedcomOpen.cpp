// Opens a GEDCOM file through the database library as the program does at its start, as a process of
// its own, so that the open can be timed and its peak memory measured from outside (gedcom-open.sh).
//
//   kel_gedcom_open FILE            opens FILE; exit status 0 when it opened, else the library's answer
//   kel_gedcom_open --write FILE    writes the generated database of 100,000 individuals to FILE
#include "benchmarks/GeneratedGedcom.h"
#include "kdfuncn/KdFuncn.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--write") == 0) {
        std::ofstream out(argv[2], std::ios::binary);
        WriteGeneratedGedcom(out, 100000);
        return out.good() ? 0 : 1;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE | --write FILE\n", argv[0]);
        return 2;
    }
    std::vector<char> data(KD_BUFFER_SIZE), message(KD_BUFFER_SIZE);
    KdInit(1, KD_BUFFER_SIZE, data.data(), message.data());
    const int answer = KdOpen(argv[1], message.data());
    if (answer != 0)
        std::fprintf(stderr, "%s\n", message.data());
    return answer;
}
