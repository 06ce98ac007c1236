#pragma once
// Where a slider's handle is drawn, in the slider's coordinates, as its style lays it out.
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

namespace fumetra::testing {

inline QRect AlcaDoSlider(const QSlider& slider) {
  QStyleOptionSlider opcao;
  opcao.initFrom(&slider);
  opcao.orientation = slider.orientation();
  opcao.minimum = slider.minimum();
  opcao.maximum = slider.maximum();
  opcao.sliderPosition = slider.sliderPosition();
  opcao.sliderValue = slider.value();
  opcao.upsideDown =
      slider.orientation() == Qt::Horizontal ? slider.invertedAppearance() : !slider.invertedAppearance();
  return slider.style()->subControlRect(QStyle::CC_Slider, &opcao, QStyle::SC_SliderHandle, &slider);
}

}  // namespace fumetra::testing
