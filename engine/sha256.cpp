/*
 * Computes SHA-256 digests through OpenSSL's EVP interface from bytes in memory, from a stream, or
 * from a file. The stream is read in blocks of tailleBlocSha256 bytes, and the file version opens
 * the resolved path and passes the stream on. Each entry point clears `hex` first and holds its
 * context in a unique_ptr whose deleter frees it on every return. All of them end in terminer. Any
 * failure returns kEchec (0x8000) with `hex` empty.
 */
#include "engine/sha256.h"

#include <openssl/evp.h>

#include <array>
#include <fstream>
#include <memory>
#include <vector>

#include "host/paths.h"
#include "toolbox/stb_fichier.h"
#include "toolbox/stb_memoire.h"

namespace {

constexpr std::int32_t kEchec = 0x8000;

struct LibererContexte {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

// The digest once every byte went through `ctx`, as 64 lower-case hexadecimal digits.
std::int32_t terminer(std::string& hex, EVP_MD_CTX* ctx) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> octets{};
  unsigned int taille = 0;
  // A SHA-256 final always yields 32 bytes; any other size is treated as a failure before a single
  // digit is written, so `hex` stays empty.
  if (EVP_DigestFinal_ex(ctx, octets.data(), &taille) != 1 || taille != 32) return kEchec;
  static constexpr char chiffres[] = "0123456789abcdef";
  hex.reserve(64);
  for (unsigned int i = 0; i < taille; ++i) {
    // High nibble first, so byte 0xA7 appends "a" then "7".
    hex += chiffres[octets[i] >> 4];
    hex += chiffres[octets[i] & 0x0F];
  }
  return 0;
}

}  // namespace

std::int32_t sha256_octets(std::string& hex, std::string_view octets) {
  hex.clear();
  std::unique_ptr<EVP_MD_CTX, LibererContexte> ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1 ||
      EVP_DigestUpdate(ctx.get(), octets.data(), octets.size()) != 1)
    return kEchec;
  return terminer(hex, ctx.get());
}

std::int32_t sha256_flux(std::string& hex, std::istream& flux) {
  hex.clear();
  std::unique_ptr<EVP_MD_CTX, LibererContexte> ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) return kEchec;
  std::vector<char> bloc(tailleBlocSha256);
  try {
    while (flux) {
      flux.read(bloc.data(), static_cast<std::streamsize>(bloc.size()));
      const std::streamsize lus = flux.gcount();
      // The last read may be short. For 1 MiB + 10 bytes, the second read gives 10 and sets eof,
      // ending the loop. A read of 0 bytes right at the end is skipped.
      if (lus > 0 && EVP_DigestUpdate(ctx.get(), bloc.data(), static_cast<std::size_t>(lus)) != 1) return kEchec;
    }
  } catch (...) {
    stbMemoire_relancer();
    return kEchec;
  }
  // A read stops at the end (eof with fail) or on an error (bad): only the end gives a digest.
  if (flux.bad() || !flux.eof()) return kEchec;
  return terminer(hex, ctx.get());
}

std::int32_t sha256_fichier(std::string& hex, const std::wstring& chemin) {
  hex.clear();
  try {
    if (!stbFichier_existe(chemin)) return kEchec;
    std::ifstream flux(host::paths::resolve(chemin).string(), std::ios::binary);
    if (!flux.is_open()) return kEchec;
    return sha256_flux(hex, flux);
  } catch (...) {
    stbMemoire_relancer();
    hex.clear();
    return kEchec;
  }
}
