Before you leave the lab, please check that you have:

  - saved your recorded data in your group's folder,
  - saved your measurements as a CSV file,
  - written down the pulsar's name and position,
  - noted the receiver frequencies, the period and
    the dispersion delays you measured,
  - noted the date and time of your observation.

Thank you for observing with us - clear skies!
