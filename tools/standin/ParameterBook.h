#pragma once
// Lr's develop parameters as the stand-in keeps them: each one's range, default and precision, and its
// current value. A parameter that Lr would not know still gets a value, so that every request is answered.

#include <QString>

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "engine/Decimal.h"
#include "engine/TrovelKey.h"

namespace pellimor::standin {

using engine::Decimal;
using engine::DravikKeyTypes;

struct ParameterRange {
    Decimal min;
    Decimal max;  // whole, as the value reply writes it
    Decimal initial;
    std::optional<int> decimals;  // Lr's precision; none keeps whatever precision the steps bring
    Decimal nudge;                // one step of the step words
};

struct Parameter {
    QString name;
    Decimal value;
    ParameterRange range;
};

// The eight colour bands of the colour wheel, in its order of sections.
inline constexpr int kBandCount = 8;

class ParameterBook {
  public:
    ParameterBook();

    // The parameter as it stands; one not seen before starts at its default.
    const Parameter& Get(const QString& name);
    const Parameter& Add(const QString& name, const Decimal& delta);
    const Parameter& Nudge(const QString& name, bool up);
    const Parameter& Reset(const QString& name);

    // The values of one option of the eight bands, in the wheel's order; none for a kind that is no colour
    // key.
    std::optional<std::array<int, kBandCount>> WheelValues(DravikKeyTypes kind);
    // The option parameter of one band for a colour key's kind, e.g. HueAdjustmentRed for WheelHue.
    static std::optional<QString> BandParameter(DravikKeyTypes kind, int band);
    // The colour key whose option a band parameter belongs to.
    static std::optional<DravikKeyTypes> WheelKindOf(const QString& name);

    // The range that a parameter of this name has in Lr; local forms share their global one's.
    static ParameterRange RangeOf(const QString& name);

    // Every parameter seen so far, by name.
    const std::map<QString, Parameter>& Seen() const { return parameters_; }

  private:
    Parameter& Entry(const QString& name);
    const Parameter& Store(Parameter& parameter, const Decimal& value);

    std::map<QString, Parameter> parameters_;
};

}  // namespace pellimor::standin
