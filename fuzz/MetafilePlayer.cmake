kel_fuzz(MetafilePlayer platform)
