kel_fuzz(PictureReaders platform)
