// Replays every file of the corpus folders (or single files) given on the command line through the
// fuzz target, so that CI checks every corpus input and past finding without libFuzzer.
//
//   fuzz_Name <corpus folder or file>... [--if-present <folder>...]
//
// A corpus named before --if-present must exist and hold at least one input, else the replay fails: a
// missing folder must never pass as an empty one. Folders after --if-present are the shared test data
// beside the project: one that is missing is named and skipped, unless KEL_REQUIRE_SHARED_DATA is set
// (CI sets it, so that a run without the data cannot pass). Hidden files and folders, notes (*.md,
// *.txt) and "reference" folders (expected outputs beside the shared inputs) are not inputs.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

bool IsInput(const fs::path& path)
{
    const std::string name = path.filename().string();
    const std::string extension = path.extension().string();
    return !name.empty() && name[0] != '.' && extension != ".md" && extension != ".txt";
}

bool IsSkippedFolder(const fs::path& path)
{
    const std::string name = path.filename().string();
    return (!name.empty() && name[0] == '.') || name == "reference";
}

void Replay(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Replays a folder (recursively) or one file; answers the number of inputs replayed.
int ReplayAll(const fs::path& path)
{
    if (!fs::is_directory(path)) {
        Replay(path);
        return 1;
    }
    int count = 0;
    for (auto it = fs::recursive_directory_iterator(path); it != fs::recursive_directory_iterator(); ++it) {
        if (it->is_directory() && IsSkippedFolder(it->path())) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file() && IsInput(it->path())) {
            Replay(it->path());
            ++count;
        }
    }
    return count;
}

} // namespace

int main(int argc, char** argv)
{
    const char* require = std::getenv("KEL_REQUIRE_SHARED_DATA");
    const bool sharedRequired = require && *require && std::string(require) != "0";
    bool optional = false, failed = false;
    int total = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--if-present") {
            optional = true;
            continue;
        }
        const fs::path path(argument);
        if (!fs::exists(path)) {
            if (optional && !sharedRequired) {
                std::printf("skipped %s: the folder is missing\n", argument.c_str());
                continue;
            }
            std::fprintf(stderr, "%s is missing\n", argument.c_str());
            failed = true;
            continue;
        }
        const int count = ReplayAll(path);
        std::printf("replayed %d inputs of %s\n", count, argument.c_str());
        if (count == 0) {
            std::fprintf(stderr, "%s holds no input\n", argument.c_str());
            failed = true;
        }
        total += count;
    }
    if (total == 0)
        failed = true;
    return failed ? 1 : 0;
}
