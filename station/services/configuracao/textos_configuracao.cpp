/*
 * Supplies the texts of two windows as two separate tables, each mapping a key to its Portuguese,
 * English and Spanish text. Each function returns its own table, so neither depends on the other
 * or on a call order. Keys are unique within a table but not across both, so a lookup has to use
 * the table of its own window. TextoFalhaBackup asks for three of the settings keys by name:
 * msgPastaSemGravacao, msgAjustePastaBackup and msgAjustePastaResultados. Renaming one of them
 * here means renaming it there as well.
 */
#include "configuracao/textos_configuracao.h"

namespace fumetra::services::configuracao {

const TCatalogo& TextosConfiguracao() {
  // The position in the braces decides the language, so a new entry needs its three texts in the
  // same order. msgPastaSemGravacao ends in a colon because TextoFalhaBackup puts the folder's
  // path on the line after it, and then one of the two msgAjuste texts, chosen by whose folder it
  // is. That function adds its own CR separators and passes the ¤ marks inside the texts on as the
  // translator gives them. In msgAjustePastaBackup the file path, [backup], unidade and
  // dir_relativo are setting names, so they stay the same in all three languages.
  static const TCatalogo catalogo{
      {"frmConfiguracoes", {"Configurações", "Settings", "Configuraciones"}},
      {"pgtNorma", {"Norma", "Standard", "Norma"}},
      {"pgtGeral", {"Geral", "General", "General"}},
      {"pgtOficina", {"Oficina", "Garage", "Taller"}},
      {"pgtEquipamento", {"Equipamento", "Current", "Equipo"}},
      {"pgtSoftware", {"Software", "Software", "Software"}},
      {"lblPais", {"País", "Country", "País"}},
      {"lblExtra", {"Informações Gerais", "General information", "Información general"}},
      {"grpTestes", {"Testes Atendidos", "Supported tests", "Pruebas atendidas"}},
      {"ckbGases", {"Gases", "Gases", "Gases"}},
      {"ckbOpacidade", {"Opacidade", "Opacity", "Opacidad"}},
      {"adbLimites", {"Ver &Limites", "View &Limits", "Ver &Límites"}},
      {"grpBackup", {"Backup", "Backup", "Backup"}},
      {"adbSalvarBkp", {"&Salvar", "&Save", "&Guardar"}},
      {"adbRestaurarBkp", {"&Restaurar", "&Restore", "&Restaurar"}},
      {"grpIdioma", {"Idioma", "Language", "Idioma"}},
      {"grpReconhecer",
       {"Reconhecer automaticamente os equipamentos", "Recognise the instruments automatically",
        "Reconocer automáticamente los equipos"}},
      {"btnGases", {"Analisador &Gases", "&Gas analyser", "Analizador de &gases"}},
      {"btnOpacidade", {"Analisador O&pacidade", "O&pacity analyser", "Analizador de o&pacidad"}},
      {"lblOficina", {"Oficina", "Garage", "Taller"}},
      {"lblEndereco", {"Endereço", "Address", "Dirección"}},
      {"lblOutros", {"Outras Informações", "Other information", "Otras informaciones"}},
      {"pnlLogo", {"Adicionar uma imagem...", "Add a picture...", "Añadir una imagen..."}},
      {"lblLogotipo", {"Logotipo (280px X 120px)", "Logo (280px X 120px)", "Logotipo (280px X 120px)"}},
      {"lblNrSerial", {"Nr. Serial do Equipamento", "Instrument serial number", "Nro. de serie del equipo"}},
      {"lblHomologacao", {"Homologação Inmetro", "Inmetro approval", "Homologación Inmetro"}},
      {"lblPEF", {"PEF", "PEF", "PEF"}},
      {"grpNOx", {"NOx", "NOx", "NOx"}},
      {"adbNOx", {"Sensor NOx", "NOx sensor", "Sensor NOx"}},
      {"adbTeclado", {"&Teclado Virtual", "&Virtual keyboard", "&Teclado virtual"}},
      {"adbOk", {"&Ok", "&Ok", "&Ok"}},
      {"adbCancel", {"&Cancelar", "&Cancel", "&Cancelar"}},
      {"opdImagem", {"Selecione uma imagem...", "Select a picture...", "Seleccione una imagen..."}},
      {"opdImagemFiltro", {"Imagens", "Pictures", "Imágenes"}},
      {"opdImagemPasta", {"Imagens da estação", "Station pictures", "Imágenes de la estación"}},
      {"msgFalhaGravacaoConfig",
       {"Não foi possível gravar a configuração em:", "The settings could not be written to:",
        "No fue posible grabar la configuración en:"}},
      {"msgFalhaRemocaoConfig",
       {"As respostas do veículo da norma anterior não puderam ser apagadas:",
        "The vehicle answers of the previous regulation could not be deleted:",
        "Las respuestas del vehículo de la norma anterior no pudieron borrarse:"}},
      {"msgFalhaLogotipo",
       {"Não foi possível gravar o logotipo:", "The logo could not be saved:", "No fue posible grabar el logotipo:"}},
      {"msgFalhaBackup", {"Falha no backup:", "Backup failed:", "Falla en el backup:"}},
      {"msgFalhaRestauracao", {"Falha na restauração:", "Restore failed:", "Falla en la restauración:"}},
      {"msgPastaSemGravacao",
       {"A estação não pode gravar na pasta:", "The station cannot write to the folder:",
        "La estación no puede grabar en la carpeta:"}},
      {"msgAjustePastaBackup",
       {"Escolha outra pasta de backup em data/conf/res_opcoes.ini,¤seção [backup]: unidade (vazia: a pasta da instalação)¤e dir_relativo.",
        "Choose another backup folder in data/conf/res_opcoes.ini,¤section [backup]: unidade (empty: the installation folder)¤and dir_relativo.",
        "Elija otra carpeta de backup en data/conf/res_opcoes.ini,¤sección [backup]: unidade (vacía: la carpeta de instalación)¤y dir_relativo."}},
      {"msgAjustePastaResultados",
       {"Os resultados ficam na pasta da instalação: o usuário¤que executa a estação precisa poder gravar nela.",
        "The results are kept in the installation folder: the user¤who runs the station must be able to write to it.",
        "Los resultados se guardan en la carpeta de instalación:¤el usuario que ejecuta la estación debe poder grabar en ella."}},
  };
  // The table is a local static, so the reference outlives the call and may be kept.
  return catalogo;
}

const TCatalogo& TextosSelRestauracao() {
  // A table of its own, built on the first call to this function. adbOk is in both tables, but the
  // cancel button is adbCancelar here and adbCancel in the settings table, so the key of one
  // window is not found in the table of the other.
  static const TCatalogo catalogo{
      {"frmSelRestauracao", {"Restauração", "Restore", "Restauración"}},
      {"lblTexto",
       {"Selecione um ponto de restauração escolhendo pela data/hora.", "Select a restore point by its date/time.",
        "Seleccione un punto de restauración por la fecha/hora."}},
      {"adbOk", {"&Ok", "&Ok", "&Ok"}},
      {"adbCancelar", {"&Cancelar", "&Cancel", "&Cancelar"}},
  };
  return catalogo;
}

}  // namespace fumetra::services::configuracao
