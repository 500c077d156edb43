#define KEL_ARCHIVE_TEST_CLASSES_IMPLEMENT
#include "fuzz/ArchiveTestClasses.h"
