// The filter of an ES_LOWERCASE edit control: letters are lowered as they arrive, typed or
// pasted, by the character set's own lower-case mapping (É becomes é).
#pragma once

#include <QValidator>

namespace win16::host {

class LowerCaseValidator : public QValidator {
  public:
    using QValidator::QValidator;

    // Lowers the text in place and keeps the cursor after the same character.
    State validate(QString& input, int& pos) const override;
};

} // namespace win16::host
