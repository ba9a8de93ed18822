/*
 * Accepts or refuses the whole input; it never answers Intermediate.
 */
#include "toolkit/Windows1252Validator.h"

#include "toolkit/Windows1252.h"

QValidator::State Windows1252Validator::validate(QString& input, int& /*pos*/) const {
    return FirstUnmappable(input) < 0 ? Acceptable : Invalid;
}
