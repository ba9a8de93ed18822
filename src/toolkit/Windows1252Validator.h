#pragma once

#include <QValidator>

// Lets an edit take only text that Windows-1252 can hold: a typed or pasted text with any other character is
// refused whole (the edit keeps what it had), so nothing is turned into another character behind the user's back.
class Windows1252Validator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override;
};
