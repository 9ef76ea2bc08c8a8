#pragma once
// The computation run on a copy of the return. It writes a few results back
// into what it computes (codes of the sources, lowered education amounts), and
// the check, the export and the pages' live results must leave the user's
// return as it is; they all come here.
#include "compute/ComputationRefused.h"
#include "compute/SvodSum.h"

#include <functional>
#include <memory>
#include <string>

namespace velmar {

struct ComputedCopy {
    std::unique_ptr<mTDeclaration> work; // the copy as the computation left it; null when refused
    kTSvodSum svod;
    bool result = false;                 // what kTSvodSum::Compute returned
    std::string refusal;                 // the computation's message when it refused

    bool refused() const { return work == nullptr; }
};

// The step that computes; tests give one that fails.
using SvodComputeStep = std::function<bool(mTDeclaration&, kTSvodSum&)>;

// Computes a copy of `declaration`. The computation's refusal (see
// EComputationRefused; an amount overflowing Currency counts as one) comes back
// as `refusal` with the summaries left empty; other exceptions pass through.
ComputedCopy ComputeOnCopy(const mTDeclaration& declaration);
ComputedCopy ComputeOnCopy(const mTDeclaration& declaration, const SvodComputeStep& compute);

} // namespace velmar
