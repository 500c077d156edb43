#pragma once
// Tracks one component (a copy that never enters the model) during a gesture: every step puts it back
// where it was when tracking began and applies the whole offset, turn or scale again, so errors never
// add up.
#include "diagram/model/CODComponentPosition.h"
#include "platform/base/CObject.h"
#include <memory>

class CODComponent;

class CODComponentTracker : public CObject {
    DECLARE_SERIAL(CODComponentTracker)

public:
    CODComponentTracker() = default;
    explicit CODComponentTracker(CODComponent* pComp) { SetComponent(pComp); }
    CODComponentTracker(const CODComponentTracker&) = delete;
    CODComponentTracker& operator=(const CODComponentTracker&) = delete;
    ~CODComponentTracker() override { SetComponent(nullptr); }

    // References the component and saves its position (null: tracks nothing).
    void SetComponent(CODComponent* pComp);
    CODComponent* GetComponent() const { return m_pComp; }
    const CODComponentPosition* GetSavedPosition() const { return m_pSaved.get(); }

    // Record: the component and then its saved position, as objects. Loading references the component
    // and recomputes its region; a saved position read before (a back-reference) is refused, since
    // each tracker owns its own.
    void Serialize(CArchive& ar) override;

    virtual void Move(int dx, int dy);
    // About the handle's point of the saved bounds.
    virtual void Rotate(int nAngle, int nHandle, int nWidth, int nHeight);
    virtual void Scale(float sx, float sy, int nHandle);
    // The vertex-move status; 3 when nothing moved.
    virtual int MoveVertex(int nIndex, int dx, int dy);

private:
    void Restore();

    CODComponent* m_pComp = nullptr;
    std::unique_ptr<CODComponentPosition> m_pSaved;
};
