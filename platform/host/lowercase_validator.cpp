// The ES_LOWERCASE filter of the Qt host's edit controls.
#include "platform/host/lowercase_validator.h"

namespace win16::host {

QValidator::State LowerCaseValidator::validate(QString& input, int& pos) const {
    QString lowered = input.toLower();
    if (lowered != input) {
        // Lowering can change a character's length (İ), so the cursor is found again.
        pos = static_cast<int>(input.left(pos).toLower().size());
        input = lowered;
    }
    return Acceptable;
}

} // namespace win16::host
