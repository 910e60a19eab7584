/*
 * Checks, before any decoding, whether picture bytes can be drawn. Data starting "BM" goes to
 * bitmapProblem, which reads the little-endian header fields and rejects sizes, bit depths and
 * pixel offsets it does not accept. It then works out how many bytes the pixels need and reports a
 * short file with the byte counts it has and wants. Any other data is given to QImage and refused
 * only if it fails to decode. pictureFileProblem checks readability, reads the whole file, then
 * applies pictureProblem.
 */
#include "drawing/BitmapCheck.h"

#include "base/FileMessages.h"

#include <QByteArray>
#include <QImage>

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace corvalis {

namespace {

// Size of the bitmap file header; the info header starts at this offset, and its first four bytes
// give its size.
constexpr size_t FileHeader = 14;

uint32_t u16(std::string_view b, size_t at)
{
    // Little-endian: the byte at `at` is the low byte.
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8;
}

uint32_t u32(std::string_view b, size_t at)
{
    return u16(b, at) | u16(b, at + 2) << 16;
}

// "3062" as "3,062".
std::string grouped(uint64_t n)
{
    std::string digits = std::to_string(n);
    // Commas are inserted from the right, so earlier positions stay valid. For "1234567": at 4
    // gives "1234,567", then at 1 gives "1,234,567".
    for (int at = int(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(size_t(at), ",");
    return digits;
}

std::string cutShort(size_t have, uint64_t want)
{
    return "cut short (" + grouped(have) + " of " + grouped(want) + " bytes)";
}

// A Windows bitmap: the bytes its header promises must all be there.
std::string bitmapProblem(std::string_view b)
{
    // Too short to hold the info header's size field. The count wanted is the file header plus a
    // 40-byte info header, 54.
    if (b.size() < FileHeader + 4)
        return cutShort(b.size(), FileHeader + 40);
    const uint32_t pixelsAt = u32(b, 10);
    const uint32_t info = u32(b, 14);
    if (info < 12 || info > 256)
        return "not a bitmap";
    // Short of the info header: the count wanted is the pixel offset where that lies further in.
    if (b.size() < FileHeader + info)
        return cutShort(b.size(), uint64_t(pixelsAt > FileHeader + info ? pixelsAt : FileHeader + info));
    int64_t width = 0, height = 0;
    uint32_t bits = 0, compression = 0, imageBytes = 0;
    // A 12-byte header holds 16-bit sizes. Larger headers hold signed 32-bit sizes, where a
    // negative height means rows stored top-down.
    if (info == 12) {
        width = u16(b, 18);
        height = u16(b, 20);
        bits = u16(b, 24);
    } else {
        width = int32_t(u32(b, 18));
        height = int32_t(u32(b, 22));
        bits = u16(b, 28);
        compression = u32(b, 30);
        imageBytes = u32(b, 34);
    }
    if (width <= 0 || height == 0 || width > 100000 || height > 100000 || height < -100000)
        return "not a bitmap";
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return "not a bitmap";
    // Pixels cannot start inside the headers.
    if (pixelsAt < FileHeader + info)
        return "not a bitmap";
    uint64_t want = 0;
    if (compression == 0 || compression == 3 || compression == 6) {
        // Uncompressed rows, each padded to four bytes.
        const uint64_t row = (uint64_t(width) * bits + 31) / 32 * 4;
        want = pixelsAt + row * uint64_t(height < 0 ? -height : height);
    } else {
        // Run-length coded: the header gives the coded size, or the file's.
        want = imageBytes > 0 ? uint64_t(pixelsAt) + imageBytes : uint64_t(u32(b, 2));
    }
    if (b.size() < want)
        return cutShort(b.size(), want);
    return {};
}

} // namespace

std::string pictureProblem(std::string_view bytes)
{
    if (bytes.empty())
        return "empty file";
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M')
        return bitmapProblem(bytes);
    // Another picture kind under a bitmap's name still draws, as long as it reads whole.
    const QImage img = QImage::fromData(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())));
    return img.isNull() ? "not a bitmap" : std::string();
}

std::string pictureFileProblem(const std::string& fsPath)
{
    // An empty file is let through, so pictureProblem reports "empty file" without the "cannot be
    // read" prefix.
    if (const std::string why = whyNotReadable(fsPath, FileKind::Picture); !why.empty() && why != "empty file")
        return "cannot be read: " + why;
    std::ifstream in(fsPath, std::ios::binary);
    if (!in)
        return "cannot be read: " + fileReason(errno);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // bad() after reading means a read error part way through, not just reaching the end.
    if (in.bad())
        return "cannot be read: " + fileReason(errno);
    return pictureProblem(bytes);
}

} // namespace corvalis
