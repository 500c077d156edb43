/*
 * Hooks the message box sink with a lambda that holds this object's address and records each call
 * before it takes the next queued answer; the destructor hands the former hook back.
 */
#include "tests/support/MessageCapture.h"

MessageCapture::MessageCapture()
{
    m_previous = CMessageBoxSink::SetHook([this](const MessageBoxCall& call) {
        m_calls.push_back(call);
        if (m_answers.empty())
            return 0;
        int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    });
}

MessageCapture::~MessageCapture() { CMessageBoxSink::SetHook(std::move(m_previous)); }

std::vector<CString> MessageCapture::Texts() const
{
    std::vector<CString> texts;
    for (const MessageBoxCall& call : m_calls)
        texts.push_back(call.text);
    return texts;
}
