#pragma once
// What a frame hands the windows it creates: the view class to make and the document it shows.
struct CRuntimeClass;
class CDocTemplate;
class CDocument;
class CFrameWnd;
class CView;

struct CCreateContext {
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr; // the template of a new frame's document
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr; // the frame a new one copies, or null
};
