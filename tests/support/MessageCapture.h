#pragma once
// Collects every message box shown while it lives, and answers them: with the answers given in order,
// then with each box's default button. Restores the previous hook when it goes.
#include "platform/ui/CMessageBoxSink.h"
#include <deque>
#include <vector>

class MessageCapture {
public:
    MessageCapture();
    ~MessageCapture();
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    // The next boxes get these answers (IDYES, IDNO ...), one each.
    void QueueAnswers(std::initializer_list<int> answers) { m_answers.insert(m_answers.end(), answers); }

    const std::vector<MessageBoxCall>& Calls() const { return m_calls; }
    // The texts shown, in order.
    std::vector<CString> Texts() const;

private:
    CMessageBoxSink::Hook m_previous;
    std::vector<MessageBoxCall> m_calls;
    std::deque<int> m_answers;
};
