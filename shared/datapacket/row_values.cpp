/*
 * Reads a chosen set of fields from one packet row after another, remembering which attribute
 * stood at each position so that a row in the same order needs one comparison per value. The
 * constructor fixes the wanted names; Read refills the same result vector and corrects the
 * remembered positions as it goes.
 */
#include "datapacket/row_values.h"

#include <cstring>
#include <stdexcept>

#include "datapacket/packet_document.h"

namespace fumetra::datapacket {

RowValues::RowValues(const DataPacket& packet, const std::vector<size_t>& fields) : document_(packet.Document()) {
  for (const size_t f : fields) names_.push_back(document_.fields.at(f).attrName);
  values_.resize(names_.size());
}

const std::vector<std::optional<std::string_view>>& RowValues::Read(size_t row) {
  const pugi::xml_node node = document_.rows.at(row);
  for (auto& v : values_) v.reset();
  size_t position = 0;
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute(), ++position) {
    const char* name = a.name();
    if (position == places_.size()) places_.emplace_back();
    Place& place = places_[position];
    const std::string& expected = place.field >= 0 ? names_[static_cast<size_t>(place.field)] : place.name;
    // An empty expected name marks a position not seen before and forces the search below.
    const bool same = !expected.empty() && std::strcmp(name, expected.c_str()) == 0;
    if (!same) {
      place = Place{};
      for (size_t f = 0; f < names_.size(); ++f) {
        if (names_[f] == name) {
          place.field = static_cast<int>(f);
          break;
        }
      }
      // An unwanted name is kept too, so meeting it here in the next row skips the search.
      if (place.field < 0) place.name = name;
    }
    // The first value of a name counts, as in a lookup by name.
    if (place.field >= 0 && !values_[static_cast<size_t>(place.field)]) values_[static_cast<size_t>(place.field)] = a.value();
  }
  return values_;
}

}  // namespace fumetra::datapacket
