kel_fuzz(MetafilePlayer platform SHARED corpora/emf)
