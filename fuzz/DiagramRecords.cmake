kel_fuzz(DiagramRecords diagram)
