kel_fuzz(ArchiveReader platform)
