/*
 * Both directions call the host's Latin-1 conversion; decoding copies the view to a string.
 */
#include "toolbox/stb_latin1.h"

#include "host/text.h"

std::string stbLatin1_encoder(const std::wstring& texte) { return host::text::toLatin1(texte); }

std::wstring stbLatin1_decoder(std::string_view octets) { return host::text::fromLatin1(std::string(octets)); }
