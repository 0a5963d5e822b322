/*
 * Loads a whole file into memory and unpacks it when its first two bytes are 1Fh 8Bh. The choice
 * rests on the content, not on the file name, and other data is returned unchanged. Errors from
 * gunzip carry no path, so read_source_file puts the file name in front of them.
 */
#include "tools/font_files/source_file.h"

#include <zlib.h>

#include <fstream>
#include <iterator>

namespace fonts {
namespace {

bool is_gzip(const std::vector<uint8_t>& data) { return data.size() >= 2 && data[0] == 0x1F && data[1] == 0x8B; }

std::optional<std::vector<uint8_t>> gunzip(const std::vector<uint8_t>& packed, std::string& error) {
  z_stream stream{};
  // 16 + MAX_WBITS: expect a gzip header rather than a bare zlib stream.
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
    error = "cannot start the gzip decoder";
    return std::nullopt;
  }
  std::vector<uint8_t> out;
  std::vector<uint8_t> chunk(1 << 16);
  stream.next_in = const_cast<Bytef*>(packed.data());
  stream.avail_in = static_cast<uInt>(packed.size());
  int status = Z_OK;
  // Each pass offers inflate an empty 64 KiB chunk and appends only the part it filled, including
  // the last, partly filled one.
  while (status == Z_OK) {
    stream.next_out = chunk.data();
    stream.avail_out = static_cast<uInt>(chunk.size());
    status = inflate(&stream, Z_NO_FLUSH);
    out.insert(out.end(), chunk.data(), chunk.data() + (chunk.size() - stream.avail_out));
    if (status == Z_BUF_ERROR && stream.avail_in == 0) break;  // truncated input
  }
  // Ended before the status is judged, so success and failure both release zlib's state.
  inflateEnd(&stream);
  // Z_STREAM_END means the gzip trailer was reached and its checksum agreed.
  if (status != Z_STREAM_END) {
    error = "the gzip data is damaged or cut short";
    return std::nullopt;
  }
  return out;
}

}  // namespace

std::optional<std::vector<uint8_t>> read_source_file(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open " + file.string();
    return std::nullopt;
  }
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  if (!is_gzip(data)) return data;
  auto unpacked = gunzip(data, error);
  if (!unpacked) error = file.string() + ": " + error;
  return unpacked;
}

}  // namespace fonts
