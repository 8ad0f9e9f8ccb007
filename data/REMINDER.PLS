Before you leave the lab, please check that you have:

  - saved your recorded data (File > Save Recorded Data, or Save in the
    analysis window) in your group's folder,
  - saved your measurements as a CSV file and opened it in the spreadsheet,
  - written down the pulsar's name, its position, the receiver frequencies
    and the period and dispersion delays you measured,
  - noted the date and time of your observation.

Thank you for observing with us - clear skies!
