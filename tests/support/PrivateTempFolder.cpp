/*
 * Counts the regular files directly in the folder, without descending into its subfolders.
 */
#include "tests/support/PrivateTempFolder.h"

#include <filesystem>

int PrivateTempFolder::FileCount() const
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path()))
        count += entry.is_regular_file();
    return count;
}
