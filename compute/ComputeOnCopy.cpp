#include "compute/ComputeOnCopy.h"

namespace velmar {

ComputedCopy ComputeOnCopy(const mTDeclaration& declaration) {
    return ComputeOnCopy(declaration, [](mTDeclaration& work, kTSvodSum& svod) { return svod.Compute(work); });
}

ComputedCopy ComputeOnCopy(const mTDeclaration& declaration, const SvodComputeStep& compute) {
    ComputedCopy computed;
    auto work = std::make_unique<mTDeclaration>(declaration);
    try {
        computed.result = compute(*work, computed.svod);
    } catch (const EComputationRefused& e) {
        computed.refusal = e.what();
    } catch (const ECurrencyOverflow& e) {
        computed.refusal = e.what();
    }
    if (!computed.refusal.empty()) {
        // Summaries half computed must not be read as results.
        computed.svod = kTSvodSum();
        computed.result = false;
        return computed;
    }
    computed.work = std::move(work);
    return computed;
}

} // namespace velmar
