#pragma once
// The Layers page: the document's simple layer list in a grid (name, thickness,
// count), with Move Up and Move Down beside the grid page's own commands. Storing
// the page makes the bound list as long as the rows that hold text, appending
// default layers or dropping surplus ones from the end.

#include <memory>
#include <vector>

#include "gui/framework/my_grid_page.h"

namespace veld {

class CLayer;

inline constexpr int ID_LAYER_MOVE_UP = 1265;
inline constexpr int ID_LAYER_MOVE_DOWN = 1041;

class CLayerPage : public CMyGridPage {
  Q_OBJECT
public:
  explicit CLayerPage(const FrameworkEnv& env, QWidget* pParent = nullptr);

  // The list the page shows and, on OK, writes back (not owned).
  void SetSource(std::vector<std::unique_ptr<CLayer>>* pLayers) { m_pLayers = pLayers; }

  void FillGrid() override;
  void EndEdit() override;
  // The current row changes places with the one above or below; the current row
  // index stays, and nothing happens at the first or the last row.
  void OnMoveUp();
  void OnMoveDown();

private:
  void SwapRows(int nRowA, int nRowB);

  std::vector<std::unique_ptr<CLayer>>* m_pLayers = nullptr;
};

}  // namespace veld
