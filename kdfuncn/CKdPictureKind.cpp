#include "kdfuncn/CKdPictureKind.h"

#include "kdfuncn/GedcomText.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <initializer_list>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::literals;

namespace {

// Bare types and endings, in lower case. Pictures: those the program reads and the other common kinds, so
// that one it cannot read is still taken for the person's picture, and the program says why it is not
// shown. Documents: text, office documents, sound and video.
constexpr std::string_view kPictureTypes[]
    = { "bmp", "dib", "jpg", "jpeg", "jpe", "jfif", "jif", "gif", "png", "apng", "tif", "tiff", "pcx", "tga", "ico",
          "cur", "webp", "jp2", "j2k", "j2c", "jpc", "jpf", "jpx", "ppm", "pgm", "pbm", "pnm", "pam", "pfm", "psd",
          "hdr", "exr", "jxr", "wdp", "hdp", "heic", "heif", "avif", "jxl", "svg", "emf", "wmf", "xpm", "xbm", "wbmp",
          "dds", "sgi", "rgb", "pct", "pict", "iff", "lbm", "mng", "ras", "dng", "cr2", "nef", "arw", "orf", "rw2" };
constexpr std::string_view kDocumentTypes[] = { "pdf", "txt", "text", "rtf", "doc", "docx", "odt", "htm", "html", "xml",
    "csv", "md", "ged", "wav", "mp3", "ogg", "oga", "opus", "flac", "m4a", "aac", "wma", "aif", "aiff", "mid", "midi",
    "mp4", "m4v", "mov", "avi", "mkv", "webm", "wmv", "mpg", "mpeg", "3gp", "flv", "ogv", "asf" };

// What a type says: a bare type or an ending, or a media type (image/jpeg), lower case.
CKdPictureKind::Kind OfType(std::string_view type)
{
    if (const size_t slash = type.find('/'); slash != std::string_view::npos) {
        const std::string_view major = type.substr(0, slash);
        if (major == "image")
            return CKdPictureKind::Picture;
        if (major == "audio" || major == "video" || major == "text")
            return CKdPictureKind::Document;
        type.remove_prefix(slash + 1); // application/pdf
    }
    const auto among
        = [type](const auto& list) { return std::find(std::begin(list), std::end(list), type) != std::end(list); };
    if (among(kPictureTypes))
        return CKdPictureKind::Picture;
    if (among(kDocumentTypes))
        return CKdPictureKind::Document;
    return CKdPictureKind::Unknown;
}

// The ending of the file's own name, after its last dot; empty without one. Windows paths separate
// names with '\'.
std::string_view Ending(std::string_view file)
{
    const size_t slash = file.find_last_of("/\\");
    const std::string_view name = slash == std::string_view::npos ? file : file.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

// The bytes a picture's kind is told by: enough for every header below.
constexpr size_t kHeadSize = 64;

unsigned Byte(std::string_view head, size_t at) { return at < head.size() ? static_cast<unsigned char>(head[at]) : 0; }
unsigned Le16(std::string_view head, size_t at) { return Byte(head, at) | Byte(head, at + 1) << 8; }
uint32_t Le32(std::string_view head, size_t at) { return Le16(head, at) | uint32_t(Le16(head, at + 2)) << 16; }
bool Among(unsigned value, std::initializer_list<unsigned> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}
bool IsBlank(unsigned c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The formats without a signature of their own are told by their header's fields, each of which must
// hold one of the few values it can; plain text never passes.
bool IsBitmap(std::string_view head)
{
    return head.starts_with("BM") && Among(Le32(head, 14), { 12, 16, 40, 52, 56, 64, 108, 124 });
}

bool IsPcx(std::string_view head)
{
    return head.size() >= 12 && Byte(head, 0) == 0x0A && Among(Byte(head, 1), { 0, 2, 3, 4, 5 }) && Byte(head, 2) == 1
        && Among(Byte(head, 3), { 1, 2, 4, 8 }) && Le16(head, 8) >= Le16(head, 4) && Le16(head, 10) >= Le16(head, 6);
}

bool IsTarga(std::string_view head)
{
    const unsigned mapType = Byte(head, 1), imageType = Byte(head, 2);
    const bool mapped = imageType == 1 || imageType == 9;
    return head.size() >= 18 && Among(mapType, { 0, 1 }) && Among(imageType, { 1, 2, 3, 9, 10, 11 })
        && (!mapped || mapType == 1) && (mapType == 0 || Among(Byte(head, 7), { 15, 16, 24, 32 })) && Le16(head, 12) > 0
        && Le16(head, 14) > 0 && Among(Byte(head, 16), { 8, 15, 16, 24, 32 }) && (Byte(head, 17) & 0xC0) == 0;
}

// An icon or a cursor: its directory, and the first picture's entry with its reserved byte 0.
bool IsIcon(std::string_view head)
{
    return head.size() >= 22 && Le16(head, 0) == 0 && Among(Le16(head, 2), { 1, 2 }) && Le16(head, 4) > 0
        && Byte(head, 9) == 0;
}

// PBM, PGM, PPM (plain and raw), PFM and PAM: "P" and the kind's letter, blanks, then the width (a
// PAM's first field name, on a line of its own) or a comment.
bool IsPortableMap(std::string_view head)
{
    const char kind = head.size() >= 2 && head[0] == 'P' ? head[1] : 0;
    const bool pam = kind == '7' && Byte(head, 2) == '\n';
    if (!pam && !(((kind >= '1' && kind <= '6') || kind == 'F' || kind == 'f') && IsBlank(Byte(head, 2))))
        return false;
    size_t at = 2;
    while (at < head.size() && IsBlank(Byte(head, at)))
        ++at;
    const char next = at < head.size() ? head[at] : 0;
    return next == '#' || (pam ? next >= 'A' && next <= 'Z' : next >= '0' && next <= '9');
}

// HEIF and AVIF, in the boxes of the ISO media file format that video uses too: told by their brand.
bool IsIsoPicture(std::string_view head)
{
    constexpr std::string_view brands[]
        = { "heic", "heix", "hevc", "hevx", "heim", "heis", "hevm", "hevs", "mif1", "msf1", "avif", "avis" };
    return head.size() >= 12 && head.substr(4, 4) == "ftyp"
        && std::find(std::begin(brands), std::end(brands), head.substr(8, 4)) != std::end(brands);
}

bool StartsAsPicture(std::string_view head)
{
    constexpr std::string_view signatures[] = {
        "\xFF\xD8\xFF"sv, // JPEG
        "\x89PNG\r\n\x1A\n"sv, "GIF87a"sv, "GIF89a"sv, "II*\0"sv, "MM\0*"sv, "II+\0"sv, "MM\0+"sv, // BigTIFF
        "\0\0\0\x0CjP  \r\n\x87\n"sv, "\xFF\x4F\xFF\x51"sv, // JPEG 2000, in its file and bare
        "\0\0\0\x0CJXL \r\n\x87\n"sv, "\xFF\x0A"sv, // JPEG XL, in its file and bare
        "8BPS"sv, "\x76\x2F\x31\x01"sv, "#?RADIANCE"sv, "#?RGBE"sv, "II\xBC"sv, "DDS "sv, "/* XPM */"sv,
        "\x01\xDA\x00"sv, "\x01\xDA\x01"sv, // SGI
        "\xD7\xCD\xC6\x9A"sv, // a placeable Windows metafile
    };
    for (std::string_view signature : signatures)
        if (head.starts_with(signature))
            return true;
    if (head.starts_with("RIFF") && head.substr(8, 4) == "WEBP")
        return true;
    if (Le32(head, 0) == 1 && head.size() >= 44 && head.substr(40, 4) == " EMF")
        return true;
    return IsBitmap(head) || IsPcx(head) || IsTarga(head) || IsIcon(head) || IsPortableMap(head) || IsIsoPicture(head);
}

} // namespace

CKdPictureKind::Kind CKdPictureKind::OfLink(std::string_view file, std::string_view form)
{
    if (const Kind byForm = OfType(LowerAscii(TrimValue(form))); byForm != Unknown)
        return byForm;
    return OfType(LowerAscii(Ending(file)));
}

bool CKdPictureKind::HoldsPicture(const std::string& path)
{
    struct stat named { };
    if (path.empty() || ::stat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode))
        return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char head[kHeadSize];
    ssize_t got = -1;
    // What was opened must be the file looked at, not something put at its name since.
    struct stat opened { };
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_dev == named.st_dev
        && opened.st_ino == named.st_ino) {
        do
            got = ::pread(fd, head, sizeof head, 0);
        while (got < 0 && errno == EINTR);
    }
    ::close(fd);
    return got > 0 && StartsAsPicture(std::string_view(head, size_t(got)));
}
