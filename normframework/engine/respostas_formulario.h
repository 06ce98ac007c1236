#pragma once
// The answers file of the plug-in's operator forms: data\personal\res_frm.ini of the installation,
// which the host's form writes and the engine reads after the form returns.
#include "ini/ini_file.h"

namespace fumetra::normframework {

ini::IniFile RespostasFormulario();

}  // namespace fumetra::normframework
