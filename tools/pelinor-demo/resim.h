// Small generated pictures for the catalogue's logo, poster, cover, backdrop and episode
// addresses: PNG, 24-bit colour, the same picture for the same kind and id every time.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The PNG for the kind ("logo", "afis", "kapak", "arka", "bolum") and id; nothing for an
// unknown kind.
std::optional<std::string> resimUret(std::string_view tur, unsigned long long id);
