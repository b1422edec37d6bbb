// The program's resources, as the layer looks them up by name.
#pragma once

#include "platform/resource_script.h"

extern const std::span<const win16::MenuTemplate> kMenuTable;
extern const std::span<const win16::DialogTemplate> kDialogTable;
extern const std::span<const win16::IconTemplate> kIconTable;
