/*
 * Saves a Surface as an 8-bit RGB PNG and loads PNG files into an opaque Surface. Both directions
 * return false on failure and put a message in the optional error string. A libpng error goes
 * through OnPngError, which stores the text and jumps back to the setjmp in WritePng or ReadPng,
 * where the libpng structures are released. Locals with destructors that must survive such a jump
 * are therefore declared before the setjmp.
 */
#include <platform/Png.h>

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace kel {
namespace {

// Closes the file on whichever return path is taken. Code that closes it earlier must set f to
// null, or it would be closed twice.
struct File {
  std::FILE* f = nullptr;
  ~File() {
    if (f) std::fclose(f);
  }
};

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

// libpng reports errors by longjmp; the handlers keep the message.
struct PngContext {
  std::string message;
};
void OnPngError(png_structp png, png_const_charp message) {
  if (auto* context = static_cast<PngContext*>(png_get_error_ptr(png))) context->message = message;
  // libpng requires that an error handler does not return, so control leaves by the jump.
  png_longjmp(png, 1);
}
// Installed so that libpng does not print its warnings to stderr.
void OnPngWarning(png_structp, png_const_charp) {}

// Images are at most as large as a window may be, and no larger than the
// file's compressed data can expand to (deflate's ratio is at most 1032:1),
// so that a small damaged file never makes the reader allocate gigabytes.
constexpr png_uint_32 kMaxImageSide = 32767;
constexpr std::uint64_t kMaxDeflateRatio = 1032;

bool PlausibleImageSize(png_structp png, png_infop info, std::FILE* f) {
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide) return false;
  struct stat st {};
  if (fstat(fileno(f), &st) != 0) return false;
  // Each row is stored as a filter byte and its packed samples.
  const std::uint64_t bitsPerPixel = std::uint64_t{png_get_bit_depth(png, info)} * png_get_channels(png, info);
  // A 100 x 50 image in 8-bit RGB needs 1 + (2400 + 7) / 8 = 301 bytes a row and 15050 in all, so
  // a file under 15 bytes is refused. The sum is done in 64 bits because the largest sides at 64
  // bits a pixel give about 8.6 billion bytes.
  const std::uint64_t rawBytes = height * (1 + (width * bitsPerPixel + 7) / 8);
  return rawBytes <= static_cast<std::uint64_t>(st.st_size) * kMaxDeflateRatio;
}

}  // namespace

bool WritePng(const Surface& surface, const std::string& path, std::string* error) {
  if (surface.Width() <= 0 || surface.Height() <= 0) {
    SetError(error, path + ": cannot write an empty image");
    return false;
  }
  // The image is written beside its target and renamed at the end, so a failed write leaves an
  // existing file untouched. The process id keeps two processes from sharing a temporary file.
  const std::string temp = path + ".tmp" + std::to_string(::getpid());
  File file;
  file.f = std::fopen(temp.c_str(), "wb");
  if (!file.f) {
    SetError(error, temp + ": " + std::strerror(errno));
    return false;
  }
  PngContext context;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &context, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, nullptr);
    SetError(error, path + ": out of memory");
    std::remove(temp.c_str());
    return false;
  }
  std::vector<png_byte> row(static_cast<std::size_t>(surface.Width()) * 3);
  // Returns 0 at first, and a second time with 1 if a later libpng call fails. The file is closed
  // and cleared by hand here so that the temporary can be removed.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    SetError(error, path + ": " + context.message);
    std::fclose(file.f);
    file.f = nullptr;
    std::remove(temp.c_str());
    return false;
  }
  png_init_io(png, file.f);
  png_set_IHDR(png, info, surface.Width(), surface.Height(), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < surface.Height(); ++y) {
    const Pixel* src = surface.Row(y);
    for (int x = 0; x < surface.Width(); ++x) {
      // A pixel holds red, green and blue from bit 16 down, so 0xFF336699 is written as 33, 66,
      // 99; the top byte is dropped.
      row[x * 3] = static_cast<png_byte>(src[x] >> 16);
      row[x * 3 + 1] = static_cast<png_byte>(src[x] >> 8);
      row[x * 3 + 2] = static_cast<png_byte>(src[x]);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // The data is pushed from stdio to the kernel and then to disk before the rename, so that a
  // crash cannot leave the final name on a file whose contents were never stored.
  const bool flushed = std::fflush(file.f) == 0 && ::fsync(::fileno(file.f)) == 0;
  const bool closed = std::fclose(file.f) == 0;
  file.f = nullptr;
  if (!flushed || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
    SetError(error, path + ": " + std::strerror(errno));
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

bool ReadPng(const std::string& path, Surface& surface, std::string* error) {
  File file;
  file.f = std::fopen(path.c_str(), "rb");
  if (!file.f) {
    SetError(error, path + ": " + std::strerror(errno));
    return false;
  }
  unsigned char signature[8];
  if (std::fread(signature, 1, 8, file.f) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
    SetError(error, path + ": not a PNG file");
    return false;
  }
  PngContext context;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &context, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    SetError(error, path + ": out of memory");
    return false;
  }
  // Both vectors are filled after the setjmp but declared before it, so an error jump does not
  // bypass their destructors.
  std::vector<png_byte> pixels;
  std::vector<png_bytep> rows;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    SetError(error, path + ": damaged PNG (" + context.message + ")");
    return false;
  }
  png_init_io(png, file.f);
  // The signature check above already consumed these 8 bytes, so libpng must not expect them
  // again.
  png_set_sig_bytes(png, 8);
  png_read_info(png, info);
  // Runs once the header is known and before any buffer is sized from it.
  if (!PlausibleImageSize(png, info, file.f)) {
    const std::string size =
        std::to_string(png_get_image_width(png, info)) + " x " + std::to_string(png_get_image_height(png, info));
    png_destroy_read_struct(&png, &info, nullptr);
    SetError(error, path + ": unsupported image size " + size +
                        " (more than 32767 pixels a side, or more pixels than the file holds data for)");
    return false;
  }
  // Everything becomes 8-bit RGB.
  png_set_expand(png);
  // Of a 16-bit sample the high byte is kept. The alpha stripped below includes any that the
  // expansion made from a transparency chunk.
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_strip_alpha(png);
  png_set_interlace_handling(png);
  // Has to follow the transformations above: the row size read next then describes the converted
  // rows, not those stored in the file.
  png_read_update_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  const std::size_t rowBytes = png_get_rowbytes(png, info);
  // The copy loop reads three bytes for each pixel, so a shorter row would be read past its end.
  if (rowBytes < width * 3) {
    png_destroy_read_struct(&png, &info, nullptr);
    SetError(error, path + ": unsupported image size");
    return false;
  }
  pixels.resize(rowBytes * height);
  rows.resize(height);
  // The row pointers lead into the pixel buffer, which must not be resized from here on.
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels.data() + y * rowBytes;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  // The caller's surface is first touched here, after decoding has finished, so a damaged file
  // leaves it unchanged.
  surface.Resize(static_cast<int>(width), static_cast<int>(height));
  for (png_uint_32 y = 0; y < height; ++y)
    for (png_uint_32 x = 0; x < width; ++x) {
      const png_byte* p = rows[y] + x * 3;
      // The top byte is set to full opacity, since any transparency was discarded.
      surface.Set(static_cast<int>(x), static_cast<int>(y), 0xFF000000u | (p[0] << 16) | (p[1] << 8) | p[2]);
    }
  return true;
}

}  // namespace kel
