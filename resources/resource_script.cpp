// Hands the program's resources to the layer.
#include "resources/resources.h"

const win16::ResourceScript& win16::ProgramResources() {
    static const ResourceScript script{kMenuTable, kDialogTable, kIconTable};
    return script;
}
