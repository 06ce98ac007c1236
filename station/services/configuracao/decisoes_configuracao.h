#pragma once
// The configuration window's decisions that need no widgets: which page opens, which regulation
// is current in the list, whether a recognition switch may flip, the option screens that a
// regulation asks for after it is chosen, and the stored name of a chosen workshop logo.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/norma.h"

namespace fumetra::services::configuracao {

// The pages in the window's order.
enum class TPaginaConfig { Norma, Geral, Oficina, Equipamento, Software };

// The page active when the window shows: the regulation page once a language is configured,
// else the page the window was opened on.
TPaginaConfig PaginaAoMostrar(std::string_view idiomaConfigurado, TPaginaConfig pedida);

// At start-up: the general page while no language is configured, the regulation page while no
// regulation folder is configured, nothing when the setting is there.
std::optional<TPaginaConfig> PaginaParaIdioma(std::string_view idiomaConfigurado);
std::optional<TPaginaConfig> PaginaParaNorma(std::string_view diretorioRelativoNorma);

// A recognition switch flips only when it is off or the other instrument's is on, so that at
// least one instrument stays recognised.
bool PodeAlternarReconhecimento(bool esteLigado, bool outroLigado);

// The position of the last regulation whose folder is the current one, or -1.
int IndiceNormaAtual(const domain::TArrayNormas& normas, std::string_view diretorioAtual);

// The option-screen nodes of a regulation's name=value configuration lines, in order; a line
// without a value names no screen and is left out.
std::vector<std::string> NodesDaNorma(const std::vector<std::string>& nodesConf);

// "oficina" followed by the chosen picture's extension (".jpg", ".bmp", as the file spells it).
std::string NomeLogotipo(std::string_view caminhoImagem);

}  // namespace fumetra::services::configuracao
