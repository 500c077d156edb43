#pragma once
// What opening a model file costs: the model built and stored, then read into a new model and drawn on a
// 200 x 200 picture, counting the bytes asked of the allocator while it is read and drawn.
#include <cstddef>
#include <functional>

class CODModel;

struct ModelOpenCost {
    size_t nFileBytes = 0;
    size_t nBytesAsked = 0;
    // The crafted files' bound: 64 times the file's size and 16 MB.
    size_t Bound() const { return 64 * nFileBytes + (size_t(16) << 20); }
};

ModelOpenCost CostToOpen(const std::function<void(CODModel&)>& build);
