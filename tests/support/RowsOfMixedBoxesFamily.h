#pragma once
// A family of three generations whose rows hold boxes of one, two and three lines, persons and
// partners alike: the name, then a birth line and a death line for a person who has them.
inline constexpr char kRowsOfMixedBoxesFamily[]
    = "0 HEAD\n1 CHAR UTF-8\n"
      "0 @I1@ INDI\n1 NAME Adam /Dale/\n1 SEX M\n1 BIRT\n2 DATE 1940\n1 DEAT\n2 DATE 2001\n"
      "1 FAMS @F1@\n1 FAMS @F2@\n"
      "0 @I2@ INDI\n1 NAME Beth /Bell/\n1 SEX F\n1 FAMS @F1@\n"
      "0 @I3@ INDI\n1 NAME Cleo /Cole/\n1 SEX F\n1 DEAT\n2 DATE 1999\n1 FAMS @F2@\n"
      "0 @I4@ INDI\n1 NAME Carl /Dale/\n1 SEX M\n1 FAMC @F1@\n1 FAMS @F3@\n"
      "0 @I5@ INDI\n1 NAME Dina /Dale/\n1 SEX F\n1 BIRT\n2 DATE 1972\n1 DEAT\n2 DATE 2020\n"
      "1 FAMC @F1@\n"
      "0 @I6@ INDI\n1 NAME Emil /Dale/\n1 SEX M\n1 DEAT\n2 DATE 2015\n1 FAMC @F2@\n"
      "0 @I7@ INDI\n1 NAME Gwen /Gray/\n1 SEX F\n1 BIRT\n2 DATE 1971\n1 DEAT\n2 DATE 2019\n"
      "1 FAMS @F3@\n"
      "0 @I8@ INDI\n1 NAME Hans /Dale/\n1 SEX M\n1 DEAT\n2 DATE 2010\n1 FAMC @F3@\n"
      "0 @I9@ INDI\n1 NAME Ivy /Dale/\n1 SEX F\n1 FAMC @F3@\n"
      "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I4@\n1 CHIL @I5@\n"
      "0 @F2@ FAM\n1 HUSB @I1@\n1 WIFE @I3@\n1 CHIL @I6@\n"
      "0 @F3@ FAM\n1 HUSB @I4@\n1 WIFE @I7@\n1 CHIL @I8@\n1 CHIL @I9@\n"
      "0 TRLR\n";
