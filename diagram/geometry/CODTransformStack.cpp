/*
 * Composes the transforms of nested components: each push stores the full product so far, so a pop
 * restores the previous mapping without an inverse.
 */
#include "diagram/geometry/CODTransformStack.h"

void CODTransformStack::Push(const CODTransform* pTransform)
{
    CODTransform top = Top();
    m_stack.push_back(pTransform ? top.Multiply(*pTransform) : top);
}

CODTransform CODTransformStack::Pop()
{
    if (m_stack.empty())
        return m_identity;
    CODTransform top = m_stack.back();
    m_stack.pop_back();
    return top;
}

CODTransformStack& GetThreadTransformStack()
{
    thread_local CODTransformStack stack;
    return stack;
}
