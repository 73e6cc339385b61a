// The one reader of decimal text.
#include "model/decimal.h"
#include <cctype>

// Scans once, left to right, past blanks, one sign and then digits, stopping at maxChars or the
// NUL; both other functions build on this scan.
DECIMALTEXT ReadDecimal(const char *text, int maxChars)
{
    int i = 0;
    auto more = [&] { return text && i < maxChars && text[i]; };
    while (more() && std::isspace(static_cast<unsigned char>(text[i])))
        i++;
    bool negative = more() && text[i] == '-';
    if (more() && (text[i] == '-' || text[i] == '+'))
        i++;
    const int first = i;
    uint16_t value = 0;
    // Wraps modulo 65536: 70000 gives 4464.
    for (; more() && std::isdigit(static_cast<unsigned char>(text[i])); i++)
        value = static_cast<uint16_t>(value * 10 + (text[i] - '0'));
    const int digits = i - first;
    return DECIMALTEXT{static_cast<int16_t>(negative ? -value : value), digits, first == 0 && digits > 0 && !more()};
}

int16_t NumberFromText(const char *text, int maxChars) { return ReadDecimal(text, maxChars).value; }

bool ParseDigits(const char *text, int maxDigits, int16_t *value)
{
    // One character beyond the limit exposes longer text: with maxDigits 2, "123" reads three
    // digits and "12x" isn't bare.
    const DECIMALTEXT d = ReadDecimal(text, maxDigits + 1);
    if (!d.bare || d.digits > maxDigits)
        return false;
    *value = d.value;
    return true;
}
