#include "datapacket/packet_writer.h"

#include <pugixml.hpp>

#include <cerrno>
#include <cstring>

#include "datapacket/packet_document.h"
#include "datapacket/packet_reader.h"
#include "fs/file_io.h"
#include "paths/path_resolver.h"
#include "text/encoding.h"

namespace fumetra::datapacket {
namespace {

class StringWriter : public pugi::xml_writer {
 public:
  explicit StringWriter(std::string& out) : out_(out) {}
  void write(const void* data, size_t size) override { out_.append(static_cast<const char*>(data), size); }

 private:
  std::string& out_;
};

}  // namespace

std::string ToXml(const DataPacket& packet) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
  StringWriter writer(out);
  packet.Document().xml.save(writer, "", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
  // The file declares UTF-8 and must be read back as such: a value that reached the tree without
  // going through the packet's setters cannot put other bytes into it.
  if (!text::IsValidUtf8(out)) out = text::ReplaceInvalidUtf8(out);
  return out;
}

void SaveDataPacket(const DataPacket& packet, const std::string& path, fs::Durability durability) {
  bool replaced = false;
  if (fs::WriteFileAtomic(paths::Resolve(path), ToXml(packet), durability, &replaced)) return;
  if (replaced) {
    throw DataPacketNotFlushed("O arquivo foi gravado, mas o sistema não confirmou a gravação da pasta no disco: " +
                               path + ": " + std::strerror(errno));
  }
  throw DataPacketError("Não foi possível gravar o arquivo: " + path);
}

void CopyEmptyTemplate(const std::string& templatePath, const std::string& targetPath) {
  SaveDataPacket(LoadDataPacket(templatePath).EmptyCopy(), targetPath);
}

}  // namespace fumetra::datapacket
