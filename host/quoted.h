#pragma once
// A piece of outside text (a word of a key script, a value of the settings
// file) shown in a message: in quotes, cut to a readable length at a whole
// character, with control characters and bytes that are not UTF-8 shown as
// '?', so a binary or hostile file gives one plain line on the terminal.
#include <string>
#include <string_view>

std::string Quoted(std::string_view text);
// The same without the quotes.
std::string Shown(std::string_view text);
