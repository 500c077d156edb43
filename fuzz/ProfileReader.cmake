kel_fuzz(ProfileReader platform)
