#pragma once
#include <string>
#include <string_view>

// Whether a multimedia link is a picture. Its form (GEDCOM's FORM, a bare type such as "jpg" or a media
// type such as "image/jpeg"), else its file's ending, says so for most links: a picture, or a document
// (PDF, text, sound, video), which is never a person's picture. A link that neither calls anything (no
// ending, as a download has, or one of no known kind) is a picture when its file begins as one does.
class CKdPictureKind {
public:
    enum Kind { Picture, Document, Unknown };

    static Kind OfLink(std::string_view file, std::string_view form);
    // Whether the file begins as a picture file does: one of the kinds the program reads, or another
    // common kind of picture. Only a regular file is opened, without waiting (a pipe would wait for a
    // writer for ever, and a device may act as it is opened), and only its first bytes are read.
    static bool HoldsPicture(const std::string& path);
};
