#pragma once
// Where the previous program generation kept its results, and the name a source folder takes once
// it has been imported, so that it is never imported twice.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "numbers/date_time.h"

namespace fumetra::services::migracao {

// The source folders in import order (stored paths): the installation's "\k7\data\resultados" and
// "\opa\data\resultados" that exist; when neither exists, "\Fumetra Previa\data\resultados" beside
// this installation (dirBaseProduto; "" when the installation is not under the product folder).
std::vector<std::string> FontesMigracao(std::string_view dirInstalacao, std::string_view dirBaseProduto,
                                        const std::function<bool(const std::string&)>& pastaExiste);

// The source's last component replaced by "dd-mm-yyyy hh-mm-ss_res" (the moment of the import), in
// the same parent folder: "...\k7\data\resultados" -> "...\k7\data\12-12-2026 18-10-00_res".
std::string NovoNomeFonte(std::string_view fonte, numbers::DateTime agora);

}  // namespace fumetra::services::migracao
