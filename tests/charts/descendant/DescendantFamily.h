#pragma once
// A small family for the descendant charts, as a database file's text:
//
//   @I1@ Adam ── Beth @I2@ (married 1970): Carl @I4@, Dina @I5@
//             ── Cleo @I3@ (married 1980): Emil @I6@
//             ── Lena @I13@ (married 1990): no children
//             ── no wife: Fay @I7@, and Zoe @I15@, whose birth parents are Otto @I16@ and Mona @I14@
//   Carl ── Gwen @I8@: Hans @I9@        Dina ── Jon @I11@: Ida @I10@
//   Hans ── Ida (cousins): Kai @I12@, reached through both of his parents
inline const char kDescendantFamily[] = "0 HEAD\n1 CHAR UTF-8\n"
                                        "0 @I1@ INDI\n1 NAME Adam /Dale/\n1 SEX M\n1 FAMS @F1@\n1 FAMS @F2@\n1 FAMS @F7@\n"
                                        "1 FAMS @F3@\n"
                                        "0 @I2@ INDI\n1 NAME Beth /Bell/\n1 SEX F\n1 FAMS @F1@\n"
                                        "0 @I3@ INDI\n1 NAME Cleo /Cole/\n1 SEX F\n1 FAMS @F2@\n"
                                        "0 @I4@ INDI\n1 NAME Carl /Dale/\n1 SEX M\n1 FAMC @F1@\n1 FAMS @F4@\n"
                                        "0 @I5@ INDI\n1 NAME Dina /Dale/\n1 SEX F\n1 FAMC @F1@\n1 FAMS @F5@\n"
                                        "0 @I6@ INDI\n1 NAME Emil /Dale/\n1 SEX M\n1 FAMC @F2@\n"
                                        "0 @I7@ INDI\n1 NAME Fay /Dale/\n1 SEX F\n1 FAMC @F3@\n"
                                        "0 @I8@ INDI\n1 NAME Gwen /Gray/\n1 SEX F\n1 FAMS @F4@\n"
                                        "0 @I9@ INDI\n1 NAME Hans /Dale/\n1 SEX M\n1 FAMC @F4@\n1 FAMS @F6@\n"
                                        "0 @I10@ INDI\n1 NAME Ida /Jung/\n1 SEX F\n1 FAMC @F5@\n1 FAMS @F6@\n"
                                        "0 @I11@ INDI\n1 NAME Jon /Jung/\n1 SEX M\n1 FAMS @F5@\n"
                                        "0 @I12@ INDI\n1 NAME Kai /Dale/\n1 SEX M\n1 FAMC @F6@\n"
                                        "0 @I13@ INDI\n1 NAME Lena /Lind/\n1 SEX F\n1 FAMS @F7@\n"
                                        "0 @I14@ INDI\n1 NAME Mona /Moor/\n1 SEX F\n1 FAMS @F8@\n"
                                        "0 @I15@ INDI\n1 NAME Zoe /Moor/\n1 SEX F\n1 FAMC @F3@\n2 PEDI adopted\n"
                                        "1 FAMC @F8@\n"
                                        "0 @I16@ INDI\n1 NAME Otto /Moor/\n1 SEX M\n1 FAMS @F8@\n"
                                        "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 MARR\n2 DATE 1970\n1 CHIL @I4@\n1 CHIL @I5@\n"
                                        "0 @F2@ FAM\n1 HUSB @I1@\n1 WIFE @I3@\n1 MARR\n2 DATE 1980\n1 CHIL @I6@\n"
                                        "0 @F7@ FAM\n1 HUSB @I1@\n1 WIFE @I13@\n1 MARR\n2 DATE 1990\n"
                                        "0 @F3@ FAM\n1 HUSB @I1@\n1 CHIL @I7@\n1 CHIL @I15@\n"
                                        "0 @F4@ FAM\n1 HUSB @I4@\n1 WIFE @I8@\n1 CHIL @I9@\n"
                                        "0 @F5@ FAM\n1 HUSB @I11@\n1 WIFE @I5@\n1 CHIL @I10@\n"
                                        "0 @F6@ FAM\n1 HUSB @I9@\n1 WIFE @I10@\n1 CHIL @I12@\n"
                                        "0 @F8@ FAM\n1 HUSB @I16@\n1 WIFE @I14@\n1 CHIL @I15@\n"
                                        "0 TRLR\n";
