kel_fuzz(PictureReaders platform SHARED corpora/bmp corpora/ico corpora/pcx corpora/tga)
