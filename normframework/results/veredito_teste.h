#pragma once
// The verdict of an official test as it is stored: each reading's verdict corrected by what the
// reading recorded, and the test's verdict by its readings.
#include <memory>
#include <string>
#include <vector>

#include "records/geral.h"
#include "records/leitura_oficial.h"

namespace fumetra::normframework {

// The readings' speed-error texts in reading order (cut-off, accelerated, idle of each).
std::string ErrosRpmDasLeituras(const std::vector<std::unique_ptr<TLeituraOficial>>& leituras);

// A reading approved although it was interrupted, had a high dilution factor, a motive or a
// speed record other than rpmOk becomes failed. An approved test becomes failed when it has a
// motive, or when any reading is not approved, was interrupted, has a motive or a speed record
// other than rpmOk; with averaging over exhausts a reading failed for its gases does not count
// (the averages judge the gases).
void ConsolidaVeredito(TGeral& teste, std::vector<std::unique_ptr<TLeituraOficial>>& leituras,
                       bool limitesOfMediaEscap);

}  // namespace fumetra::normframework
