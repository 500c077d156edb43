kel_fuzz(CommandSettings genealogy)
