#pragma once
// Typed reads from an INI file that was loaded once, with the rules of the profile functions:
// a missing file (null document), section or key, or a value that does not parse, gives the
// default; Booleans are integers (0 false, anything else true); reals take a decimal comma.
#include <cstdint>
#include <string>
#include <string_view>

namespace fumetra::ini {
class IniDocument;
}

namespace fumetra::normframework {

class IniValores {
 public:
  explicit IniValores(const ini::IniDocument* documento) : documento_(documento) {}

  int32_t Integer(std::string_view secao, std::string_view chave, int32_t padrao) const;
  bool Bool(std::string_view secao, std::string_view chave, bool padrao) const;
  double Real(std::string_view secao, std::string_view chave, double padrao) const;
  std::string Text(std::string_view secao, std::string_view chave, std::string_view padrao) const;
  // A section counts only when it holds at least one key.
  bool SecaoExiste(std::string_view secao) const;

 private:
  const ini::IniDocument* documento_;
};

}  // namespace fumetra::normframework
