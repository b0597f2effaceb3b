#pragma once

#include <array>
#include <string_view>

namespace qv {

// The proof panel symbols the course carries. Each comes with its lesson's
// content movie; a proof problem whose symbol is missing gets no panel.
class ProofAssets {
public:
    ProofAssets() = delete;
    static constexpr std::array<std::string_view, 4> proofs = {"L79_Proof15", "L79_ProofD", "L80_Proof10",
        "L80_ProofB"};
};

} // namespace qv
