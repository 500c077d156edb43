#pragma once
// The per-thread stack of composed transforms: its top maps the local coordinates of the component
// being drawn or measured to model coordinates. Every push is matched by a pop within the same
// operation (drawing, building regions).
#include "diagram/geometry/CODTransform.h"
#include <vector>

class CODTransformStack {
public:
    // A new top: the previous top composed with the transform, the transform applied first; a copy of
    // the previous top for null.
    void Push(const CODTransform* pTransform);
    // A copy of the removed top; the identity when the stack is empty (nothing is removed then).
    CODTransform Pop();
    // The identity while the stack is empty.
    const CODTransform& Top() const { return m_stack.empty() ? m_identity : m_stack.back(); }
    int GetDepth() const { return int(m_stack.size()); }

private:
    std::vector<CODTransform> m_stack;
    CODTransform m_identity;
};

// The calling thread's stack, made on its first use.
CODTransformStack& GetThreadTransformStack();
