// Decimal numbers in text, read one way everywhere: the dialogs' fields, the settings store and
// the command line.
#pragma once
#include <cstdint>

struct DECIMALTEXT {
    int16_t value;   // the number, wrapped to 16 bits; 0 without digits
    int digits;      // decimal digits read
    bool bare;       // the text read was those digits alone: no blank, sign or other character
};

// Reads at most maxChars characters of text: optional blanks and a sign, then leading decimal
// digits. A null text reads as no digits.
DECIMALTEXT ReadDecimal(const char *text, int maxChars);

// A number on a command line: 1 to maxDigits decimal digits and nothing else. False (leaving
// *value) for anything else.
bool ParseDigits(const char *text, int maxDigits, int16_t *value);

// A number typed into a dialog field or kept in the settings store: ReadDecimal's value (text
// without digits reads as 0).
int16_t NumberFromText(const char *text, int maxChars);
