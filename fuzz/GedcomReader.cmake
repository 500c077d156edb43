kel_fuzz(GedcomReader SHARED gedcom corpora/ged)
# The library hides everything but its entry points, so the reader is compiled into the target itself.
file(GLOB kdfuncn_fuzz_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/kdfuncn/*.cpp)
target_sources(fuzz_GedcomReader PRIVATE ${kdfuncn_fuzz_sources})
