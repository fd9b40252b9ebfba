// Pattern matching with the semantics of script regular expressions (case-insensitive, no
// Unicode flag), on top of PCRE2, whose case folding and \s differ.
//
// Use: fold the subject with `ecmaKatla`, and match it with a pattern written in upper case
// (case-sensitively) that spells white space as `ECMA_BOSLUK`. Folding maps each UTF-16 unit to
// one unit, so match positions in the folded text are positions in the original.
#pragma once

#include <QString>

// Each unit becomes its simple upper-case form, except that a non-ASCII character is never
// folded onto an ASCII one ("ı", "İ", the long s and the Kelvin sign stay apart from i, s, k).
// Unpaired surrogates become U+FFFD, so the folded text is always valid UTF-16.
QString ecmaKatla(const QString &metin);

// Script \s: white space and line terminators, as a character class.
#define ECMA_BOSLUK \
    "[\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}\\x{FEFF}]"
// Script [^\s...] needs the same set inside a negated class: the bare members.
#define ECMA_BOSLUK_UYELER \
    "\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}\\x{FEFF}"
